#pragma once
// The last node, in draw order, whose own drawing paints the whole frame opaquely (a full-screen
// capture shown over the screen it was taken of, say): nothing drawn before it shows, so the
// frame is not cleared and what comes before it is walked without a pixel (see
// Renderer::coverUntil). Nodes inside one whose children are not drawn plainly (clipped, as
// tiles, ...) are not taken.
namespace eng {

class Node;
class Renderer;
struct AffineTransform;

class FrameCover {
public:
    static Node* find(Node& root, const Renderer& renderer);

private:
    static void search(Node& node, const AffineTransform& parentWorld, const Renderer& renderer, Node*& found);
};

}  // namespace eng
