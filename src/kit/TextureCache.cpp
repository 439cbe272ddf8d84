/*
 * A least-recently-used cache: a list keeps the entries in order of use and a hash index points at
 * its nodes, so the two must change together.
 */
#include "TextureCache.h"

namespace kit {

std::shared_ptr<const Texture> TextureCache::get(std::string_view key) {
    auto it = mIndex.find(std::string(key));
    if (it == mIndex.end()) {
        return nullptr;
    }
    // Splicing relinks the node without invalidating iterators, so the index needs no update.
    mOrder.splice(mOrder.begin(), mOrder, it->second);
    return it->second->second;
}

void TextureCache::put(std::string_view key, std::shared_ptr<const Texture> texture) {
    if (mCapacity == 0 || !texture) {
        return;
    }
    const std::string name(key);
    if (auto it = mIndex.find(name); it != mIndex.end()) {
        it->second->second = std::move(texture);
        mOrder.splice(mOrder.begin(), mOrder, it->second);
        return;
    }
    mOrder.emplace_front(name, std::move(texture));
    mIndex[name] = mOrder.begin();
    while (mOrder.size() > mCapacity) {
        // The index entry goes first, since its key is read from the node that pop_back()
        // destroys.
        mIndex.erase(mOrder.back().first);
        mOrder.pop_back();
    }
}

bool TextureCache::contains(std::string_view key) const {
    return mIndex.find(std::string(key)) != mIndex.end();
}

void TextureCache::clear() {
    mOrder.clear();
    mIndex.clear();
}

}  // namespace kit
