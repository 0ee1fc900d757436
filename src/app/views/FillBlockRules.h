#pragma once
// The rules of the fill-block board, without drawing: a fixed stack of ten rows, four cells
// wide, each with one hole, and the shots that fill the holes. A full row leaves the board's rows
// at once and is removed when its block arrives; the base line then rises by one row, so the
// next row becomes the lowest without moving.
#include <array>
#include <vector>

namespace eng {
class Random;
}

namespace play {

struct FillBlockRow {
    int id = 0;                    // 1 to 10, from the lowest up; also fixes its cell height
    std::array<bool, 4> filled{};  // column 1 (left) to 4
    bool isFull() const { return filled[0] && filled[1] && filled[2] && filled[3]; }
};

// What a shot into a column did.
struct FillBlockShot {
    enum class Kind { None, Beep, Fill };
    Kind kind = Kind::None;
    int rowId = 0;       // the row of the filled hole
    bool full = false;   // the row has no hole left and waits to be removed
};

class FillBlockRules {
public:
    static constexpr int kRows = 10;
    static constexpr float kBaseLine = 205;

    FillBlockRules(float rowHeight, eng::Random& random);

    // Draws the ten rows: a hole column from 1 to 4 per row, redrawn once when it repeats the
    // hole of the row below.
    void generate();
    // A shot into column 1 to 4: from the lowest row up through the holes of that column.
    FillBlockShot shoot(int column);
    // The removal of a full row whose block has arrived: the base line rises one row.
    void removeWaiting(int rowId);

    const std::vector<FillBlockRow>& rows() const { return rows_; }  // the lowest first
    const std::vector<int>& waiting() const { return waiting_; }
    float baseLine() const { return baseLine_; }
    float rowHeight() const { return rowHeight_; }
    // The height of a row's cells, which never moves.
    float cellY(int rowId) const { return kBaseLine + (rowId - 1) * rowHeight_; }
    // The hole column of a generated row, 1 to 4 (0 once it is filled).
    int holeColumn(const FillBlockRow& row) const;

private:
    float rowHeight_;
    eng::Random& random_;
    std::vector<FillBlockRow> rows_;
    std::vector<int> waiting_;
    float baseLine_ = kBaseLine;
};

}  // namespace play
