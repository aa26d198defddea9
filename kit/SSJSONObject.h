#pragma once
// Builds the flat JSON bodies of the leaderboard requests: one object of string members,
// keys in byte order, no white space.
#include <map>
#include <string>

class SSJSONObject {
public:
    // Empty keys and empty values are left out, so an earlier value is never cleared.
    void setString(const std::string& key, const std::string& value);
    std::string toJson() const;

private:
    std::map<std::string, std::string> m_members;
};
