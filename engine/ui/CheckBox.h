#pragma once
// A check box: a background, shown in place by a "pressed" background while a touch is down,
// and a cross shown while it is selected; optional disabled variants. A tap toggles it and
// reports SELECTED or UNSELECTED; setSelected changes it without a report. In a CheckBoxGroup
// a tap on the selected box changes nothing.
#include <functional>
#include <string>

#include "engine/nodes/Assets.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng {

class CheckBoxGroup;

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(CheckBox* sender, EventType type)>;

    CheckBox() = default;

    static Ptr<CheckBox> create();
    static Ptr<CheckBox> create(const std::string& background, const std::string& backgroundSelected,
                                const std::string& cross, const std::string& backgroundDisabled = "",
                                const std::string& crossDisabled = "", TextureResType type = TextureResType::Local);
    // Two looks, off and on: the on image replaces the off image while selected.
    static Ptr<CheckBox> createToggle(const std::string& off, const std::string& on,
                                      TextureResType type = TextureResType::Local);

    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::Local);
    // On: the background hides while the cross shows.
    void setCrossReplacesBackground(bool on);

    void setSelected(bool on);
    bool isSelected() const { return selected_; }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void describe(nlohmann::json& out) const override;

protected:
    void updateLook() override;
    void onReleasedInside() override;

private:
    friend class CheckBoxGroup;
    enum Part { kBackground, kBackgroundSelected, kCross, kBackgroundDisabled, kCrossDisabled, kParts };
    // A tap's change of state, reported as the box's event (and to its group).
    void toggleByTap(bool selected);

    Ptr<Sprite> parts_[kParts];
    std::string images_[kParts];
    bool selected_ = false;
    bool crossReplacesBackground_ = false;
    EventCallback eventCallback_;
    CheckBoxGroup* group_ = nullptr;  // the group that holds this box as its child
};

}  // namespace eng
