/*
 * The manager shares ownership of the actions but holds their nodes by plain pointer, so a node's
 * actions must be removed before it is destroyed.
 */
#pragma once
// Runs every node's actions each frame, targets and actions in the order they were added.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Action.h"

namespace eng {

class ActionManager {
public:
    ~ActionManager();
    void addAction(const Ptr<Action>& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::vector<Ptr<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target) const;
    void removeAt(Entry& e, size_t index);
    void dropEmpty();

    // Held by pointer so that entries keep their address when the vector grows; index_ relies on
    // this.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    // Depth of nested update() calls; empty entries are swept at zero.
    int updating_ = 0;
};

}  // namespace eng
