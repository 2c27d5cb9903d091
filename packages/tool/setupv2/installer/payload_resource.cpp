/*
 * Finds the embedded payload resource of a module, loads it and keeps a pointer to its bytes and
 * their size in the mapped image; the destructor frees the loaded handle when load got one.
 */
#include "installer/payload_resource.h"

#include "common/log/log_file.h"

namespace kivo {

PayloadResource::~PayloadResource() {
  if (global_ != nullptr) ::FreeResource(global_);
}

bool PayloadResource::load(HMODULE module, bool quiet) {
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(101), L"zip");
  if (found == nullptr) {
    if (!quiet) logPrintf(L"MixerSetupDecompressor::_load7zDataFromResource, Find resource(kivo.7z) fail.");
    return false;
  }
  global_ = ::LoadResource(module, found);
  if (global_ == nullptr) {
    if (!quiet) logPrintf(L"MixerSetupDecompressor::_load7zDataFromResource, Load resource(kivo.7z) fail.");
    return false;
  }
  size_ = ::SizeofResource(module, found);
  bytes_ = static_cast<const unsigned char*>(::LockResource(global_));
  // A failed lock still answers true, with the size zeroed to match the null pointer.
  if (bytes_ == nullptr) size_ = 0;
  return true;
}

}  // namespace kivo
