#include "kit/GCCsvHelper.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
const int kReadAttempts = 3;
}

GCCsvHelper::GCCsvHelper() : m_separator(",") {}

bool GCCsvHelper::openAndResolveFile(const std::string& path) {
    m_rows.clear();
    m_columnCount = 0;

    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        engine::log::warn("csv", "table not found: " + path);
        return false;
    }

    std::vector<unsigned char> bytes;
    for (int attempt = 0; attempt < kReadAttempts && bytes.empty(); ++attempt) {
        bytes = files->getDataFromFile(fullPath);
    }
    if (bytes.empty()) {
        engine::log::warn("csv", "table could not be read: " + path);
        return false;
    }

    const std::string content(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    rowSplit(lines, content, '\n');
    for (auto& line : lines) {
        std::vector<std::string> fields;
        fieldSplit(fields, std::move(line));
        m_columnCount = std::max(m_columnCount, static_cast<int>(fields.size()));
        m_rows.push_back(std::move(fields));
    }
    return true;
}

const char* GCCsvHelper::getData(unsigned int row, unsigned int column) const {
    if (row >= m_rows.size() || static_cast<long long>(column) >= m_columnCount) return "";
    const auto& fields = m_rows[row];
    if (column >= fields.size()) return "";
    return fields[column].c_str();
}

void GCCsvHelper::rowSplit(std::vector<std::string>& lines, const std::string& content,
                           char delimiter) const {
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find(delimiter, start);
        if (end == std::string::npos) end = content.size();
        if (end > start) lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
}

void GCCsvHelper::fieldSplit(std::vector<std::string>& fields, std::string line) const {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = 0;
    size_t end = 0;
    while (end < line.size()) {
        // Past the last character there is no quote, so an empty plain field follows.
        if (start < line.size() && line[start] == '"') {
            fields.push_back(getFieldWithQuoted(line, start, end));
        } else {
            fields.push_back(getFieldNoQuoted(line, start, end));
        }
        start = end + 1;
    }
}

std::string GCCsvHelper::getFieldWithQuoted(const std::string& line, size_t start,
                                            size_t& end) const {
    const size_t close = line.find('"', start + 1);
    if (close == std::string::npos) {
        std::string text = line.substr(start + 1);
        end = line.size();
        engine::log::warn("csv", "resoleve the line error: no pair quote, line:" + line +
                                     ", field:" + text + ", start index:" + std::to_string(start));
        return text;
    }
    end = close;
    return line.substr(start + 1, close - start - 1);
}

std::string GCCsvHelper::getFieldNoQuoted(const std::string& line, size_t start,
                                          size_t& end) const {
    if (start >= line.size()) {
        end = line.size();
        return std::string();
    }
    size_t sep = line.find_first_of(m_separator, start);
    end = sep == std::string::npos ? line.size() : sep;
    return line.substr(start, end - start);
}
