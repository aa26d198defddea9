#pragma once
// Reads one CSV text file into a table of text fields. Every catalogue table and chart goes
// through it, and the data files are written against its exact syntax: "," separates,
// a field opening with '"' runs to the next '"' with no escaping, line feeds end rows, empty
// lines are skipped, and a carriage return at the end of a line is dropped.
#include <string>
#include <vector>

class GCCsvHelper {
public:
    GCCsvHelper();
    ~GCCsvHelper() = default;

    // Discards earlier rows, then reads and splits the file (resolved through the file
    // utilities). True when the file was read, also when it holds no rows.
    bool openAndResolveFile(const std::string& path);

    // The field's text, or "" outside the table or past the end of a short row. The pointer
    // stays valid until the reader is reopened or destroyed.
    const char* getData(unsigned int row, unsigned int column) const;

    // Number of rows read, and the largest number of fields of any row.
    int getRowLength() const { return static_cast<int>(m_rows.size()); }
    int getColLength() const { return m_columnCount; }

    // The splitting steps, public so the syntax can be exercised line by line.
    void rowSplit(std::vector<std::string>& lines, const std::string& content, char delimiter) const;
    void fieldSplit(std::vector<std::string>& fields, std::string line) const;
    std::string getFieldWithQuoted(const std::string& line, size_t start, size_t& end) const;
    std::string getFieldNoQuoted(const std::string& line, size_t start, size_t& end) const;

private:
    std::string m_separator;
    std::vector<std::vector<std::string>> m_rows;
    int m_columnCount = 0;
};
