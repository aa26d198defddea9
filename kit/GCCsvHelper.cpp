/*
 * Loads a CSV file whole and cuts it into fields inside its own buffer, so lookups hand out
 * pointers into m_text. Opening reads the bytes, splits as many rows as asked for and counts the
 * rest; splitThrough later resumes at m_splitEnd and moves rows from the counted side to the split
 * side. Field starts are appended to m_cells row after row, and m_rowEnds tells where each row
 * stops, which is how a lookup turns a row and column into one cell.
 */
#include "kit/GCCsvHelper.h"

#include <algorithm>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
const char* const kTag = "csv";
// A read that gives no bytes is tried this often before the file counts as unreadable.
const int kReadAttempts = 3;
const unsigned char kSeparator = ',';
const unsigned char kQuote = '"';

static_assert(GCCsvHelper::kMaxTableBytes < UINT32_MAX, "field offsets are 32-bit");

// Gives end rather than null when c is absent, so callers treat the end of a line or of the text
// like a found terminator.
const unsigned char* find(const unsigned char* from, const unsigned char* end, unsigned char c) {
    const void* at = std::memchr(from, c, static_cast<size_t>(end - from));
    return at ? static_cast<const unsigned char*>(at) : end;
}
}  // namespace

// Case counts: "a.CSV" is not a table here.
bool GCCsvHelper::isTableFile(const std::string& path) {
    static const char kExtension[] = ".csv";
    const size_t n = sizeof kExtension - 1;
    return path.size() >= n && path.compare(path.size() - n, n, kExtension) == 0;
}

bool GCCsvHelper::readTable(const std::string& path, std::vector<unsigned char>& bytes) {
    auto* files = engine::FileUtils::getInstance();
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        int64_t size = 0;
        const auto read = files->readDataFromFile(path, kMaxTableBytes, bytes, &size);
        // Only a Missing on the first attempt returns at once; on a later attempt it counts as one
        // more failed read and ends in the general message below.
        if (read == engine::FileUtils::BoundedRead::Missing && attempt == 0) {
            engine::log::warn(kTag, "table not found: " + path);
            return false;
        }
        if (read == engine::FileUtils::BoundedRead::TooLarge) {
            engine::log::warn(kTag, "table refused: " + path + " holds " + std::to_string(size) +
                                        " bytes, more than the " + std::to_string(kMaxTableBytes) +
                                        " a table may hold");
            bytes.clear();
            return false;
        }
        // An Ok read without bytes is tried again, so a true result means at least one byte.
        if (read == engine::FileUtils::BoundedRead::Ok && !bytes.empty()) return true;
    }
    engine::log::warn(kTag, "table could not be read: " + path);
    bytes.clear();
    return false;
}

bool GCCsvHelper::openAndResolveFile(const std::string& path, int maxRows) {
    m_text.clear();
    m_cells.clear();
    m_rowEnds.clear();
    m_columnCount = 0;
    m_splitEnd = 0;
    m_unsplitRows = 0;
    if (!readTable(path, m_text)) return false;
    // The last field of a file without a final line feed ends here (the read left room).
    m_text.push_back(0);
    // A maxRows of zero or less splits nothing, and the rows are then only counted.
    splitRows(maxRows);
    const size_t size = m_text.size() - 1;
    // After a last line without a line feed m_splitEnd is size + 1, so this test also keeps size -
    // m_splitEnd from wrapping.
    if (m_splitEnd < size) {
        m_unsplitRows = static_cast<int>(
            countRows(reinterpret_cast<const char*>(m_text.data()) + m_splitEnd, size - m_splitEnd));
    }
    return true;
}

// Splitting writes into m_text but never resizes it, so pointers getData gave out for earlier rows
// stay valid.
bool GCCsvHelper::splitThrough(int row) {
    if (row < 0) return false;
    // With 10 rows split and row 14 asked for, 14 + 1 - 10 = 5 more are wanted. Subtracting the
    // number really split keeps getFileRowLength unchanged.
    if (row >= getRowLength() && m_unsplitRows > 0) m_unsplitRows -= splitRows(row + 1 - getRowLength());
    return row < getRowLength();
}

int GCCsvHelper::splitRows(int rows) {
    const unsigned char* text = m_text.data();
    const size_t size = m_text.size() - 1;
    int split = 0;
    while (split < rows && m_splitEnd < size) {
        const size_t start = m_splitEnd;
        const size_t end = static_cast<size_t>(find(text + start, text + size, '\n') - text);
        // Empty lines make no row.
        if (end > start) {
            splitLine(start, end);
            ++split;
        }
        m_splitEnd = end + 1;
    }
    return split;
}

size_t GCCsvHelper::countRows(const char* text, size_t size) {
    if (size == 0) return 0;
    // A row starts the text or follows a line feed. Counted in runs of at most 255 bytes, so the
    // compiler can count a run in byte lanes.
    size_t rows = text[0] != '\n' ? 1 : 0;
    // Compares each byte with the next one: "a\n\nb\n" starts at 1 for "a" and gains 1 at the line
    // feed before "b", giving 2. The final line feed has no byte after it and so starts no row.
    for (size_t i = 0; i + 1 < size;) {
        const size_t run = std::min<size_t>(size - 1 - i, 255);
        unsigned char starts = 0;
        for (size_t k = i; k < i + run; ++k) starts += (text[k] == '\n') & (text[k + 1] != '\n');
        rows += starts;
        i += run;
    }
    return rows;
}

void GCCsvHelper::splitLine(size_t start, size_t end) {
    unsigned char* text = m_text.data();
    // splitRows passes only non-empty lines, so end - 1 lies within the line. A line of just a
    // carriage return becomes a row with no fields, which matches countRows.
    if (text[end - 1] == '\r') --end;
    m_ends.clear();
    const size_t first = m_cells.size();
    // s: where the next field starts; e: where the last one ended. A start at the line's end
    // is no character: an empty plain field.
    size_t s = start;
    size_t e = start;
    // For "a,b," the ends are 1, 3 and 4: after the second comma e is still before the line's end,
    // so one more turn adds an empty third field. For "a,b" the second field ends at the line's
    // end and the loop stops at two.
    while (e < end) {
        if (s < end && text[s] == kQuote) {
            e = static_cast<size_t>(find(text + s + 1, text + end, kQuote) - text);
            // An unclosed quote is only logged; the field still takes the rest of the line, and
            // the row is kept.
            if (e == end) {
                engine::log::warn(kTag, "resoleve the line error: no pair quote, line:" +
                                            std::string(reinterpret_cast<const char*>(text + start), end - start) +
                                            ", field:" +
                                            std::string(reinterpret_cast<const char*>(text + s + 1), end - s - 1) +
                                            ", start index:" + std::to_string(s - start));
            }
            m_cells.push_back(static_cast<uint32_t>(s + 1));
        } else if (s >= end) {
            e = end;
            m_cells.push_back(static_cast<uint32_t>(end));
        } else {
            e = static_cast<size_t>(find(text + s, text + end, kSeparator) - text);
            m_cells.push_back(static_cast<uint32_t>(s));
        }
        m_ends.push_back(static_cast<uint32_t>(e));
        s = e + 1;
    }
    // The last end can be the line's own, so the zero may land on the line feed, on the dropped
    // carriage return or on the zero appended at opening.
    for (uint32_t at : m_ends) text[at] = 0;
    m_rowEnds.push_back(static_cast<uint32_t>(m_cells.size()));
    m_columnCount = std::max(m_columnCount, static_cast<int>(m_cells.size() - first));
}

int GCCsvHelper::getFieldCount(unsigned int row) const {
    // A negative row passed by a caller arrives as a huge unsigned value and also gives 0.
    if (row >= m_rowEnds.size()) return 0;
    return static_cast<int>(m_rowEnds[row] - (row == 0 ? 0 : m_rowEnds[row - 1]));
}

const char* GCCsvHelper::getData(unsigned int row, unsigned int column) const {
    // The column test also keeps the 32-bit sum below from wrapping for a huge column.
    if (row >= m_rowEnds.size() || static_cast<long long>(column) >= m_columnCount) return "";
    const size_t cell = (row == 0 ? 0 : m_rowEnds[row - 1]) + column;
    // With row ends 3 and 5, row 1 column 1 is cell 4, but column 2 would be cell 5, the first of
    // the next row, so it reads as "".
    if (cell >= m_rowEnds[row]) return "";
    return reinterpret_cast<const char*>(m_text.data()) + m_cells[cell];
}
