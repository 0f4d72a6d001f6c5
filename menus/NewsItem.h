#pragma once
// A news picture with the page it links to. Nothing shows news yet; the setting "newsIndex" keeps the
// place in the list.

#include <string>
#include <utility>

namespace fw::menus {

struct NewsItem {
    NewsItem(std::string filename_, std::string link_) : filename(std::move(filename_)), link(std::move(link_)) {}

    std::string filename;  // the picture
    std::string link;      // the page it opens
};

}  // namespace fw::menus
