#pragma once
// Deployment settings: server addresses, page addresses and keys that must not live in the
// source. Read once from a JSON settings file (the host program's --settings option, or the
// file named by the environment variable RHYTHM_SETTINGS). Every value defaults to empty / 0.
// Values are never logged.
#include <string>

class AppSettings {
public:
    static AppSettings* getInstance();
    // Tests only: back to the empty defaults.
    static void resetForTests();

    // Reads the settings file; a missing or malformed file leaves the defaults and logs once,
    // or, given `problem`, says there what is wrong instead of logging.
    bool loadFile(const std::string& path, std::string* problem = nullptr);
    // Loads the file named by RHYTHM_SETTINGS when that variable is set.
    bool loadFromEnvironment();

    // Every request needs its server: true when `address` is set. With none, nothing may be
    // sent (an empty base would make the path's first word a host name for the resolver),
    // and one line under `tag` says which setting is missing and what was not asked for.
    static bool serverIsSet(const std::string& address, const char* tag, const char* setting,
                            const std::string& what);

    // Base address of the configuration and content server ("configServer").
    std::string configServer;
    // Base address of the leaderboard server ("rankServer").
    std::string rankServer;
    // Address of the public web time service ("webTimeService").
    std::string webTimeService;
    // Privacy-policy and terms page addresses ("privacyPolicyUrl", "termsUrl").
    std::string privacyPolicyUrl;
    std::string termsUrl;
    // Invite page of the game's community on its chat service ("communityInviteUrl").
    std::string communityInviteUrl;
    // Key sent with leaderboard requests ("rankRequestKey").
    std::string rankRequestKey;
    // Default key of the update-check manager ("updateCheckKey").
    std::string updateCheckKey;
    // Integer key of the picture scrambling; only its low 8 bits take part ("pictureKey").
    int pictureKey = 0;
};
