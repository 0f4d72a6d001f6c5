/*
 * Turns a range file's text into a RangeLayout, section by section. The text is parsed once, then
 * each section is read inside its own r.Part, so one that fails leaves its member at the struct's
 * default while the later ones are still read. Faults gather in a local list that the reader
 * holds, and Report passes them on to the caller's errors, under the file's name, once everything
 * has been tried.
 */
#include "game/RangeLayout.h"

#include "game/RangeReader.h"

namespace fw::game {

RangeLayout ReadRangeLayout(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
    using Json = json::Json;
    RangeLayout l;
    // ParseObject writes straight to errors, not to faults, so the early return below needs no
    // Report.
    const Json j = RangeReader::ParseObject(text, file, errors);
    if (j.is_null()) return l;
    std::vector<std::string> faults;
    RangeReader r(faults);
    const std::string range = "the range";
    r.Part([&] {
        r.Object(j, range, {"comment", "player", "opponent", "weatherVane", "boards", "ground", "water", "light", "sky",
                            "hills", "scenery", "sounds", "catapults", "motion"});
    });
    r.Part([&] { l.player = r.ReadPlacement(RangeReader::Required(j, "player", range), "player"); });
    // Only the practice yard has no opponent; it says "opponent": null.
    r.Part([&] {
        const Json& o = RangeReader::Required(j, "opponent", range);
        if (o.is_null()) {
            // A reset is needed because the member starts out with an opponent placed at (5, 0,
            // 8).
            l.opponent.reset();
        } else {
            l.opponent = r.ReadPlacement(o, "opponent");
        }
    });
    if (RangeReader::Has(j, "weatherVane")) r.Part([&] { l.weatherVane = RangeReader::Position(j["weatherVane"], "weatherVane"); });
    r.Part([&] {
        const Json& boards = RangeReader::List(RangeReader::Required(j, "boards", range), "boards", 0, 256);
        for (size_t i = 0; i < boards.size(); ++i) {
            // The inner Part loses only the board at fault. The list then closes up: if boards[1]
            // of three fails, the file's boards[2] lands at index 1, so an index here need not
            // match the file's.
            r.Part([&] { l.boards.push_back(r.ReadBoard(boards[i], "boards[" + std::to_string(i) + "]")); });
        }
    });
    if (RangeReader::Has(j, "catapults")) {
        r.Part([&] {
            const Json& catapults = RangeReader::List(j["catapults"], "catapults", 0, 8);
            for (size_t i = 0; i < catapults.size(); ++i) {
                r.Part([&] { l.catapults.push_back(r.ReadCatapult(catapults[i], "catapults[" + std::to_string(i) + "]")); });
            }
        });
    }
    r.Part([&] { l.ground = r.ReadGround(RangeReader::Required(j, "ground", range), "ground"); });
    if (RangeReader::Has(j, "water")) r.Part([&] { l.water = r.ReadWater(j["water"], "water"); });
    r.Part([&] { l.light = r.ReadLight(RangeReader::Required(j, "light", range), "light"); });
    r.Part([&] { l.sky = r.ReadSky(RangeReader::Required(j, "sky", range), "sky"); });
    if (RangeReader::Has(j, "hills")) r.Part([&] { l.hills = r.ReadHills(j["hills"], "hills"); });
    if (RangeReader::Has(j, "scenery")) r.Part([&] { l.scenery = r.ReadScenery(j["scenery"], "scenery"); });
    if (RangeReader::Has(j, "motion")) r.Part([&] { l.motion = r.ReadMotion(j["motion"], "motion"); });
    if (RangeReader::Has(j, "sounds")) r.Part([&] { l.sounds = r.ReadSounds(j["sounds"], "sounds"); });
    RangeReader::Report(file, faults, errors);
    return l;
}

}  // namespace fw::game
