#pragma once
// Reads one CSV text file into a table of text fields. Every catalogue table and chart goes
// through it, and the data files are written against its exact syntax: "," separates,
// a field opening with '"' runs to the next '"' with no escaping, line feeds end rows, empty
// lines are skipped, and a carriage return at the end of a line is dropped.
//
// The file is read in one pass over its bytes, kept whole: each field's text stays where it
// is in the file, ended by a NUL written over the byte that ended the field, so the reader
// holds the bytes and two offsets a field, not a string for every line and field. A reader that
// keeps only its first rows splits only those: the rest are counted, never split.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GCCsvHelper {
public:
    // The longest table file read. The largest table shipped is 8 KB, and no table grows past
    // a few hundred KB (200 catalogue rows, a chart of 10,000 notes): a file above the bound
    // is refused before it is read, so a broken or hostile copy costs no memory.
    static constexpr size_t kMaxTableBytes = 1024 * 1024;

    GCCsvHelper() = default;
    ~GCCsvHelper() = default;

    // Discards earlier rows, then reads the file (resolved through the file utilities) and
    // splits its first maxRows rows; the rows after them are only counted. True when the file
    // was read, also when it holds no rows; false when it is missing, unreadable, empty or above
    // kMaxTableBytes.
    bool openAndResolveFile(const std::string& path, int maxRows = INT_MAX);
    // Splits rows up to `row` where the open left them unsplit; false when the file has no
    // such row.
    bool splitThrough(int row);

    // The field's text, or "" outside the split rows or past the end of a short row. The
    // pointer stays valid until the reader is reopened or destroyed.
    const char* getData(unsigned int row, unsigned int column) const;
    // The same text as a view (up to the field's first NUL, as getData gives it), for readers
    // that take cells without a copy.
    std::string_view getCell(unsigned int row, unsigned int column) const { return getData(row, column); }
    // Fields of one split row; 0 outside them.
    int getFieldCount(unsigned int row) const;

    // Number of rows split, and the largest number of fields of any of them.
    int getRowLength() const { return static_cast<int>(m_rowEnds.size()); }
    int getColLength() const { return m_columnCount; }
    // Number of rows the file holds, split or not.
    int getFileRowLength() const { return getRowLength() + m_unsplitRows; }

    // Rows (non-empty lines) in a table's bytes, counted without splitting them.
    static size_t countRows(const char* text, size_t size);

    // A table file's bytes as openAndResolveFile reads them (at most kMaxTableBytes, three
    // attempts, a log line for a file that is missing, refused or cannot be read); false with
    // no bytes when there are none. For readers that take the bytes in a pass of their own.
    static bool readTable(const std::string& path, std::vector<unsigned char>& bytes);
    // Whether a file name is a table's (".csv"), which the bound applies to.
    static bool isTableFile(const std::string& path);

private:
    // Splits up to `rows` rows from where splitting stopped; the number split.
    int splitRows(int rows);
    // One line, without its line feed, into fields.
    void splitLine(size_t start, size_t end);

    std::vector<unsigned char> m_text;
    // Where each field's text starts in m_text, row after row.
    std::vector<uint32_t> m_cells;
    // For each row, the index in m_cells one past its last field.
    std::vector<uint32_t> m_rowEnds;
    // Where the fields of the line being split end, written NUL once the line is done (a log
    // line about it still shows it whole).
    std::vector<uint32_t> m_ends;
    int m_columnCount = 0;
    // Where splitting stopped in m_text, and how many rows are past it.
    size_t m_splitEnd = 0;
    int m_unsplitRows = 0;
};
