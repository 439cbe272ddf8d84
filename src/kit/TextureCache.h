#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kit/Texture.h"

namespace kit {

// Textures by address, shared by image loaders: keeps the most recently used `capacity`
// textures; older ones go once no loader shows them any more.
class TextureCache {
public:
    explicit TextureCache(std::size_t capacity) : mCapacity(capacity) {}

    std::shared_ptr<const Texture> get(std::string_view key);
    void put(std::string_view key, std::shared_ptr<const Texture> texture);
    bool contains(std::string_view key) const;
    std::size_t size() const { return mOrder.size(); }
    std::size_t capacity() const { return mCapacity; }
    void clear();

private:
    using Entry = std::pair<std::string, std::shared_ptr<const Texture>>;
    std::size_t mCapacity;
    std::list<Entry> mOrder;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> mIndex;
};

}  // namespace kit
