#pragma once
// Reads the number cells of one catalogue table and notes the ones that are not whole
// numbers (they read as 0, or as their leading digits), so a broken table shows what it can
// and the log gets one line for the whole table instead of one per cell.
#include <string>
#include <string_view>

class TableNumberCheck {
public:
    explicit TableNumberCheck(std::string table) : mTable(std::move(table)) {}

    // The cell's number as the tables read it (textnum::toInt); notes a cell that is not a
    // whole number, blanks around it allowed.
    int read(int column, std::string_view cell);
    // Called after each row, so a noted cell can say where it was.
    void endRow() { ++mRow; }
    int badCells() const { return mBadCells; }
    // Writes the one warning line when a cell was noted; nothing otherwise.
    void report() const;

    static bool isWholeNumber(std::string_view cell);

private:
    std::string mTable;
    int mRow = 1;  // the header is row 0
    int mBadCells = 0;
    int mFirstRow = 0;
    int mFirstColumn = 0;
    std::string mFirstCell;
};
