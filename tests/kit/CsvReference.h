#pragma once
// The table reader as it was before it read in one pass: a string for every line and field,
// step by step as the table syntax is written. The reader test and the CSV fuzz target hold the
// reader to it, row for row and field for field.
#include <algorithm>
#include <string>
#include <vector>

namespace csvref {

using Rows = std::vector<std::vector<std::string>>;

inline void rowSplit(std::vector<std::string>& lines, const std::string& content, char delimiter) {
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find(delimiter, start);
        if (end == std::string::npos) end = content.size();
        if (end > start) lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
}

inline std::string getFieldWithQuoted(const std::string& line, size_t start, size_t& end) {
    const size_t close = line.find('"', start + 1);
    if (close == std::string::npos) {
        end = line.size();
        return line.substr(start + 1);
    }
    end = close;
    return line.substr(start + 1, close - start - 1);
}

inline std::string getFieldNoQuoted(const std::string& line, size_t start, size_t& end) {
    if (start >= line.size()) {
        end = line.size();
        return std::string();
    }
    const size_t sep = line.find_first_of(",", start);
    end = sep == std::string::npos ? line.size() : sep;
    return line.substr(start, end - start);
}

inline void fieldSplit(std::vector<std::string>& fields, std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = 0;
    size_t end = 0;
    while (end < line.size()) {
        if (start < line.size() && line[start] == '"') {
            fields.push_back(getFieldWithQuoted(line, start, end));
        } else {
            fields.push_back(getFieldNoQuoted(line, start, end));
        }
        start = end + 1;
    }
}

inline Rows rowsOf(const std::string& content) {
    Rows rows;
    std::vector<std::string> lines;
    rowSplit(lines, content, '\n');
    for (auto& line : lines) {
        std::vector<std::string> fields;
        fieldSplit(fields, std::move(line));
        rows.push_back(std::move(fields));
    }
    return rows;
}

inline int columnsOf(const Rows& rows) {
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    return static_cast<int>(columns);
}

}  // namespace csvref
