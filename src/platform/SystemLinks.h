#pragma once

#include <string>

namespace platform {

class SystemLinks {
public:
    virtual ~SystemLinks() = default;
    // Hands the address to the system (browser, mail, store). False when nothing took it.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace platform
