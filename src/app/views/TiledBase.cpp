/*
 * Builds the base layer and hangs the screen-sized grid on it as a child, so whoever places the
 * returned layer moves both together.
 */
#include "app/views/TiledBase.h"

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/TiledSprite.h"

using namespace eng;

Ptr<LayerColor> TiledBase::create(Size screen, const std::string& baseName, const std::string& gridName) {
    auto base = LayerColor::create(kBase, screen.width, screen.height);
    base->setName(baseName);
    base->setStillPicture(true);
    auto grid = TiledSprite::create("background/ic_t_k_tiles_grid.png", screen);
    grid->setName(gridName);
    grid->setAnchorPoint({0, 0});
    grid->setPosition(0, 0);
    // Lets the base colour show through the grid.
    grid->setOpacity(kGridOpacity);
    base->addChild(grid);
    return base;
}
