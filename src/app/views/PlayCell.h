#pragma once
// One cell of a row: a gap (the number 0 of a normal row), an empty cell (the number 1 of a
// shoot-kind row), a block in one of the block looks, or an ice block that a shot must break.
namespace play {

enum class CellKind { Gap, Empty, Block, Ice };

struct PlayCell {
    static constexpr int kStandardLook = 7;
    static constexpr int kIceLook = 1;

    CellKind kind = CellKind::Gap;
    int look = kStandardLook;  // the block look of a Block cell

    static PlayCell gap() { return {CellKind::Gap, kStandardLook}; }
    static PlayCell empty() { return {CellKind::Empty, kStandardLook}; }
    static PlayCell block(int look = kStandardLook) { return {CellKind::Block, look}; }
    static PlayCell ice() { return {CellKind::Ice, kIceLook}; }
    bool isGap() const { return kind == CellKind::Gap; }
    bool isIce() const { return kind == CellKind::Ice; }
    bool holdsBlock() const { return kind == CellKind::Block || kind == CellKind::Ice; }
};

}  // namespace play
