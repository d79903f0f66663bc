#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Board;
class Booster;
class GameObject;
class Image;
class LevelLoader;
class Node;

// The tutorial overlay: it dims the play screen, shows the lesson's picture
// and lifts a few things above the dimmer so only they stand out and take a
// touch: board cells for a swap lesson, or one tool button of the booster bar
// (then the cell to use it on) for a tool lesson. An animated hand shows what
// to do. A level's lesson runs once, on the player's first try of the level.
class UINewbieHelp : public Behaviour {
public:
    static constexpr std::string_view kHandName = "help_hand";
    static constexpr std::string_view kBoosterBarName = "Booster";
    static constexpr std::string_view kPictureFolder = "Textures/help/";
    static constexpr int kLiftedOrder = 30;        // sorting orders added to lifted sprites
    static constexpr int kLiftedCanvasOrder = 31;  // a lifted button's canvas order
    static constexpr float kDim = 0.8f;

    Ref<LevelLoader> levelLoader;
    Ref<Board> board;
    Ref<Booster> booster;
    Ref<GameObject> helpHand;
    Ref<GameObject> helpImage;  // the lesson's picture; empty when none
    std::vector<Ref<GameObject>> hightlightGoList;
    int magicSortOrderAdd = 0;
    // The tool lesson's button has been tapped; the board takes the lesson's
    // cell tap only after it.
    bool clickedMagic = false;

    // Opens the lesson the level model describes.
    void Show();
    // The tool lesson's second step: the button goes back, the target cell is lifted.
    void NextHelpStep();
    // Ends the lesson (the demanded swap was made, or the tool was used).
    void Close();
    void HideAnim();

    // The help picture's template path for a picture file name.
    static std::string PicturePath(std::string_view helpImageName);
    // The booster bar's child for a tool lesson's word ("hammer", "bomb",
    // "same"); empty for any other word.
    static std::string_view ToolButtonName(std::string_view helpMagic);

protected:
    void Awake() override;
    void Start() override;

private:
    // Takes the level model and the board, once.
    void Bind();
    Image* Dimmer() const;
    // The booster bar's button the tool lesson lifts, or null.
    GameObject* ToolButton(const LevelLoader& level) const;
    // Whether the level model's lesson can be shown; logs what is wrong.
    bool LessonUsable(const LevelLoader& level) const;
    void ShowPicture(const LevelLoader& level);
    void ShowSwapLesson(const LevelLoader& level);
    void ShowToolLesson(const LevelLoader& level);
    // The picture fades in while it slides from `from` to `to`.
    void SlidePictureIn(Vector3 from, Vector3 to);
    void FadePicture(float alpha, double seconds);
    void LiftCell(GameObject& cell, bool withEffects);
    void AddToButtonCanvases(GameObject& button, int orders);
    void PutBack(GameObject& lifted);
    void PutButtonBack();
    void Finish();

    bool bound_ = false;
    bool showing_ = false;
    bool buttonLifted_ = false;
    bool closing_ = false;
};

}  // namespace crumble
