#pragma once
// A vertical scroll view whose items stand in one column from the top, `margin` points apart.
// A tap on an item (a touch that did not become a drag) reports the item's index.
#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, CENTER_HORIZONTAL, RIGHT };
    using ItemTapped = std::function<void(ListView* sender, int index)>;

    static Ptr<ListView> create();
    ListView();

    void pushBackCustomItem(const Ptr<Node>& item);
    void insertCustomItem(const Ptr<Node>& item, int index);
    void removeItem(int index);
    void removeAllItems();
    const std::vector<Ptr<Node>>& getItems() const { return items_; }
    Node* getItem(int index) const;
    int getIndex(const Node* item) const;  // -1 when not an item

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);
    // Lays the items out again (after an item changed its size).
    void doLayout();

    // Shows the item with its top at the top of the view (as far as the content allows).
    void jumpToItem(int index);
    void scrollToItem(int index, float duration = kAutoScrollDefaultTime);

    void addItemTappedListener(ItemTapped callback) { tapped_ = std::move(callback); }

protected:
    void onTapped(Vec2 world) override;

private:
    Vec2 offsetShowingItem(int index) const;

    std::vector<Ptr<Node>> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    ItemTapped tapped_;
};

}  // namespace eng
