#pragma once

#include <any>
#include <utility>

namespace crumble {

// A message for the native layer: its id (a Tessaroon::SDKID) and a value of
// any kind. The game sends none.
struct SDKMsgInfo {
    int id = 0;
    std::any data;

    SDKMsgInfo(int messageId, std::any messageData) : id(messageId), data(std::move(messageData)) {}
};

}  // namespace crumble
