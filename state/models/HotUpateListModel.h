#pragma once
// One package of the content-update table "data/hotUpateList.csv".
#include <string>
#include <vector>

#include "engine/Ref.h"

class HotUpateListModel : public engine::Ref {
public:
    HotUpateListModel() = default;
    ~HotUpateListModel() override = default;

    // Package number, recorded in "hasCompleteUpdate" once the package is downloaded.
    virtual int getHotUpateListModelIndex() const { return mIndex; }
    virtual void setHotUpateListModelIndex(int v) { mIndex = v; }
    // The content version the package belongs to.
    virtual int getHotUpateListModelVersion() const { return mVersion; }
    virtual void setHotUpateListModelVersion(int v) { mVersion = v; }
    // The file, relative to the content root.
    virtual std::string getHotUpateListModelPath() const { return mPath; }
    virtual void setHotUpateListModelPath(std::string v) { mPath = v; }
    // Release versions the package applies to (exact texts).
    virtual std::vector<std::string> getHotUpateListModelAndroidV() const { return mAndroidV; }
    virtual void setHotUpateListModelAndroidV(std::vector<std::string> v) { mAndroidV = v; }
    // Kept from the table; no rule reads them.
    virtual std::vector<std::string> getHotUpateListModelIosV() const { return mIosV; }
    virtual void setHotUpateListModelIosV(std::vector<std::string> v) { mIosV = v; }
    virtual std::vector<std::string> getHotUpateListModelWin32V() const { return mWin32V; }
    virtual void setHotUpateListModelWin32V(std::vector<std::string> v) { mWin32V = v; }

private:
    int mIndex = 0;
    int mVersion = 0;
    std::string mPath;
    std::vector<std::string> mAndroidV;
    std::vector<std::string> mIosV;
    std::vector<std::string> mWin32V;
};
