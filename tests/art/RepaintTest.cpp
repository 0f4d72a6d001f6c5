// No painter carries anything from one picture to the next: a picture painted again after others
// comes out byte for byte as it did first. (The stored pictures' tests show the same across runs.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/art/Credits.h"
#include "tools/art/Diagram.h"
#include "tools/art/Icons.h"

namespace fw::art {
namespace {

TEST(RepaintTest, APicturePaintedAgainAfterOthersIsTheSame) {
    std::vector<std::pair<std::string, std::function<Picture()>>> painters;
    for (const IconDesign& icon : MenuIcons()) painters.emplace_back(std::string(icon.name), [&icon] { return IconPicture(icon); });
    painters.emplace_back("ArrowDrawBackDiagram", ArrowDrawBackDiagram);
    painters.emplace_back("Kesti_credits", CreditsPortraits().back().paint);
    std::vector<Picture> first;
    for (const auto& p : painters) first.push_back(p.second());
    // Again, the other way round.
    for (size_t i = painters.size(); i-- > 0;) EXPECT_EQ(painters[i].second().rgba, first[i].rgba) << painters[i].first;
}

}  // namespace
}  // namespace fw::art
