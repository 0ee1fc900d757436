#pragma once
// Check boxes that act as radio buttons: at most one is selected, a tap on another selects it
// and unselects the rest, and a tap on the selected one changes nothing. The boxes are the
// group's children. Indices count from 0 in the order the boxes were added; -1 is none.
#include <functional>
#include <vector>

#include "engine/base/Node.h"
#include "engine/ui/CheckBox.h"

namespace eng {

class CheckBoxGroup : public Node {
public:
    using SelectCallback = std::function<void(int index)>;

    CheckBoxGroup();
    ~CheckBoxGroup() override;
    static Ptr<CheckBoxGroup> create() { return make<CheckBoxGroup>(); }

    void addCheckBox(const Ptr<CheckBox>& box);
    int getNumberOfCheckBoxes() const { return static_cast<int>(boxes_.size()); }
    CheckBox* getCheckBox(int index) const;

    // Called after a tap selected another box.
    void setSelectedCallback(SelectCallback callback) { callback_ = std::move(callback); }
    int getSelectedIndex() const;
    // Selects one box (or none for -1); the callback runs only when notify is true and the
    // selection changed.
    void setSelectedIndex(int index, bool notify = false);

    // Lays the boxes out left to right, each with the given margins around it, and takes the
    // size of the row.
    void layoutLeftToRight(float top, float right, float bottom, float left);

private:
    friend class CheckBox;
    void boxTapped(CheckBox* box);

    std::vector<Ptr<CheckBox>> boxes_;
    SelectCallback callback_;
};

}  // namespace eng
