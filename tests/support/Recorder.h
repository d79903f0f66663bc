/*
 * Lets a test read the order of lifecycle calls as plain text. Recorders that share one Journal
 * add to the same list, so their lines stand in call order and the tag tells them apart. The
 * optional callbacks let a test act from inside Awake, Start or Update.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Clock.h"

namespace crumble::test {

// A journal of engine calls, written by the components under test.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    void Clear() { lines.clear(); }
};

// Writes "<tag>.<Hook>" for every lifecycle hook it receives.
class Recorder : public Behaviour {
public:
    Recorder(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}
    std::function<void()> onUpdate;
    std::function<void()> onAwake;
    std::function<void()> onStart;

protected:
    void Awake() override {
        // Noted before the callback runs, so whatever the callback sets off is journalled after
        // this line.
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_->Add(tag_ + "." + hook); }
    // Not owned: the journal must outlive the recorder, whose OnDestroy still writes to it.
    Journal* journal_;
    std::string tag_;
};

}  // namespace crumble::test
