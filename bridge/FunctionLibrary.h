#pragma once
// The general device functions of the application's Java side: store rating, vibration,
// alerts, web pages, version texts, the device identifier, local notices and sharing.
// Main thread only. A missing Java method makes a call do nothing and yield false / "".
#include <string>

#include "engine/Ref.h"

class FunctionLibrary : public engine::Ref {
public:
    // The one instance of the process, built on first use.
    static FunctionLibrary* getInstance();
    // Tests only: the class path and the cached shake flag as a fresh instance has them.
    static void resetForTests();

    ~FunctionLibrary() override = default;

    virtual std::string getJavaClassName() const { return JavaClassName; }
    virtual void setJavaClassName(const std::string& name) { JavaClassName = name; }

    void doRate();
    void doShake(int duration);
    // The Java method takes no arguments; both are dropped.
    void doSendEmail(int kind, std::string text);
    void doAlert(std::string text);
    void openWebUrl(std::string url);
    std::string getVersionName();
    std::string getThinkingDeviceId();
    std::string getReleaseVersion();
    std::string getCurrentCountry();
    std::string getAppPageInfo();
    bool copyToPhoto(std::string path, std::string name);
    void doShareImage(std::string path, std::string title, std::string text);
    void doOpenStoreUrl(std::string url);
    bool isNetworkConnected();
    bool getIsADMOBScreenOut();
    void addNoticfy(int kind);
    // The notice id the Java side returns is not used.
    void addNotice(std::string title, std::string text);

    // A window at least twice as tall as it is wide.
    bool isDeviceIPhoneX();
    // Read from the store on every call, not from the cached flag.
    bool getEnableShake();
    void setEnableShake(bool enable);

    // Notification hooks of another platform: nothing to do here.
    void initData(int) {}
    void onUNUserNotificationCenter() {}
    void onSendIOSMassageTime() {}
    void addNoticfy(std::string, std::string, unsigned int, std::string, unsigned int) {}

private:
    FunctionLibrary();

    std::string JavaClassName;
    bool EnableShake = true;
};
