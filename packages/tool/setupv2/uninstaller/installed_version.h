// What an installation tells the uninstaller about itself: the product
// number of ProductInfo.txt and the version folder listed in Launcher.xml.
// Both files belong to the installed application; a missing or unreadable
// file gives the documented fallback, never an error.
#pragma once

#include <string>

namespace kivo {

// The product number from the first line of ProductInfo.txt (|line|: the
// bytes after the three-byte mark, UTF-8, "key=number"): the decimal number
// after the first '=' (leading blanks allowed, reading stops at the first
// non-digit); 1 when there is no '=' or the number is 0.
int productNumberFromLine(const std::string& line);

// The product number of the installation at |installDirectory| (with its
// trailing backslash): ProductInfo.txt in its per-installation data
// directory, read for update and shared; 1 when it cannot be opened.
int readProductNumber(const std::wstring& installDirectory);

// The installed version folder: the first folder that |installDirectory|'s
// Launcher.xml lists (common/product/launcher_info.h: one reader and one
// rule for both programs); empty when it lists none.
std::wstring readInstalledVersionFolder(const std::wstring& installDirectory);

}  // namespace kivo
