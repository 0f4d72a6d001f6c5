/*
 * Declares the reader that turns the JSON parts of a range file into layout structs, one public
 * method for each part. It adds no fields to FieldReader and takes over its constructors.
 */
#pragma once
// Reads the parts of a range file (see RangeLayout.h), every field checked as FieldReader does.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/FieldReader.h"
#include "game/RangeLayout.h"

namespace fw::game {

class RangeReader : public FieldReader {
public:
    using FieldReader::FieldReader;

    // In these methods what is the path of j within the file, put in front of field names in error
    // messages.
    Placement ReadPlacement(const Json& j, const std::string& what);
    BoardPlacement ReadBoard(const Json& j, const std::string& what);
    GroundShape ReadGround(const Json& j, const std::string& what);
    Water ReadWater(const Json& j, const std::string& what);
    Light ReadLight(const Json& j, const std::string& what);
    Sky ReadSky(const Json& j, const std::string& what);
    DistantHills ReadHills(const Json& j, const std::string& what);
    std::vector<ScenerySoundPlacement> ReadSounds(const Json& j, const std::string& what);
    Scenery ReadScenery(const Json& j, const std::string& what);  // in RangeSceneryReader.cpp
    // In RangePropsReader.cpp:
    CatapultPlacement ReadCatapult(const Json& j, const std::string& what);
    RangeMotion ReadMotion(const Json& j, const std::string& what);

private:
    // ReadGround uses this for its waves and for the rim's swell.
    GroundWave ReadWave(const Json& j, const std::string& what);
    GroundPaint ReadPaint(const Json& j, const std::string& what);
    // A braced list passed as kinds lives only until the call ends, so it must not be kept.
    std::vector<ScatterItem> ReadScatter(const Json& j, const std::string& what, std::initializer_list<std::string_view> kinds,
                                         const char* defaultKind);
    std::vector<std::vector<Vector2>> ReadLines(const Json& j, const std::string& what);
    Structure ReadStructure(const Json& j, const std::string& what);
};

}  // namespace fw::game
