#pragma once
// A shot block on its way to its cell: it sits in its row's layer at `y` below the cell and
// rises one pitch per tick until it reaches it; what its landing does is `outcome`.
namespace play {

enum class ShotOutcome { Settle = 0, Clear = 1, BreakIce = 2 };

struct ShotFlight {
    int id = 0;
    int rowId = 0;     // the row whose layer holds the block
    int column = 1;    // 1 to 4
    float y = 0;       // the block's height in its row's layer; its cell is at 0
    ShotOutcome outcome = ShotOutcome::Settle;
    int look = 7;      // the block look; 0 for the plain shot that breaks ice
    bool landed = false;
};

}  // namespace play
