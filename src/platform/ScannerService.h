#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ScanOptions {
    std::vector<std::string> symbologies;  // e.g. "QR", "EAN13"
    bool cameraFront = false;
};

struct ScanResult {
    enum class Kind { Code, Cancelled, Failed };
    Kind kind = Kind::Failed;
    std::string data;
    std::string symbology;
};

class ScannerService {
public:
    enum class Authorisation { NotDetermined, Denied, Authorised, Restricted };
    virtual ~ScannerService() = default;
    virtual bool isSupported() const = 0;
    virtual Authorisation authorisationStatus() const = 0;
    virtual void requestAuthorisation(std::function<void(Authorisation)> onResult) = 0;
    virtual void scan(const ScanOptions& options,
                      std::function<void(const ScanResult&)> onResult) = 0;
};

}  // namespace platform
