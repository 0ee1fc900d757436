#pragma once
// What showCommonAlert shows: a native alert with a title, a message and two buttons; the
// listener gets true when the second button was pressed and false for any other answer.
#include <functional>
#include <string>

struct CommonAlertParams {
    std::string title;
    std::string content;
    std::string btn1;
    std::string btn2;
    std::function<void(bool secondButton)> listener;
};
