/*
 * Records each address handed to open() instead of launching anything, and answers as setAccepts()
 * was told; a refused address is recorded too.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/SystemLinks.h"

namespace sim {

class SimSystemLinks : public platform::SystemLinks {
public:
    bool open(const std::string& url) override {
        mOpened.push_back(url);
        return mAccepts;
    }
    void setAccepts(bool accepts) { mAccepts = accepts; }
    const std::vector<std::string>& opened() const { return mOpened; }

private:
    bool mAccepts = true;
    std::vector<std::string> mOpened;
};

}  // namespace sim
