/*
 * Turns the JSON description of an opponent's figure into an OpponentLook. LoadOpponentLook
 * fetches the level's text and passes it to ReadOpponentLook, which parses it and has a LookReader
 * overwrite the defaults one section at a time. Faults gather in a list along the way and end up
 * in the log, so the caller gets a look back even from a faulty description.
 */
#include "game/OpponentLook.h"

#include <functional>

#include "game/FieldReader.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace fw::game {
namespace {

using json::Bool;
using Json = json::Json;

// Keeps no look of its own: it writes through the reference given to Read, so whatever a
// description leaves out stays as the caller had it.
class LookReader : public FieldReader {
public:
    using FieldReader::FieldReader;

    void Read(const Json& j, OpponentLook& look) {
        // The check of the top-level keys is a part by itself and its result is ignored, so a
        // fault here doesn't keep the sections below from being read.
        Part([&] {
            Object(j, "the figure", {"comment", "build", "skin", "eyes", "hair", "beard", "face", "clothes", "hat", "bow", "quiver"});
        });
        // Both values go into the same copy: with a height of 1.2 and a width that is a word, the
        // good height is dropped too and both stay 1.0.
        Section(j, "build", look, [&](const Json& b, OpponentLook& l) {
            Object(b, "build", {"height", "width"});
            if (Has(b, "height")) l.height = Number(b["height"], "build.height", 0.7, 1.3);
            if (Has(b, "width")) l.width = Number(b["width"], "build.width", 0.7, 1.6);
        });
        // Skin and eyes are bare colours rather than objects, so each stands or falls alone.
        Section(j, "skin", look, [&](const Json& c, OpponentLook& l) { l.skin = Colour(c, "skin"); });
        Section(j, "eyes", look, [&](const Json& c, OpponentLook& l) { l.eyes = Colour(c, "eyes"); });
        Section(j, "hair", look, [&](const Json& h, OpponentLook& l) {
            Object(h, "hair", {"style", "colour"});
            if (Has(h, "style")) l.hairStyle = OneOf(h["style"], "hair.style", {"tousled", "wild", "neat", "bald"});
            if (Has(h, "colour")) l.hair = Colour(h["colour"], "hair.colour");
        });
        Section(j, "beard", look, [&](const Json& b, OpponentLook& l) {
            Object(b, "beard", {"style", "colour"});
            if (Has(b, "style")) l.beard = OneOf(b["style"], "beard.style", {"none", "full", "long"});
            if (Has(b, "colour")) l.beardColour = Colour(b["colour"], "beard.colour");
        });
        Section(j, "face", look, [&](const Json& f, OpponentLook& l) {
            Object(f, "face", {"moustache", "spectacles", "freckles", "wrinkles"});
            if (Has(f, "moustache")) l.moustache = Bool(f["moustache"], "face.moustache");
            if (Has(f, "spectacles")) l.spectacles = Bool(f["spectacles"], "face.spectacles");
            if (Has(f, "freckles")) l.freckles = Bool(f["freckles"], "face.freckles");
            if (Has(f, "wrinkles")) l.wrinkles = Bool(f["wrinkles"], "face.wrinkles");
        });
        Section(j, "clothes", look, [&](const Json& c, OpponentLook& l) {
            Object(c, "clothes", {"tunic", "trousers", "boots", "belt", "buckle", "robe", "collar", "collarColour"});
            // The key serves both for the lookup and for the name in a fault, so "tunic" is
            // reported as "clothes.tunic". An absent key leaves the colour alone.
            auto colour = [&](const char* key, Color& out) {
                if (Has(c, key)) out = Colour(c[key], std::string("clothes.") + key);
            };
            colour("tunic", l.tunic);
            colour("trousers", l.trousers);
            colour("boots", l.boots);
            colour("belt", l.belt);
            colour("buckle", l.buckle);
            colour("collarColour", l.collarColour);
            if (Has(c, "robe")) l.robe = Bool(c["robe"], "clothes.robe");
            if (Has(c, "collar")) l.collar = OneOf(c["collar"], "clothes.collar", {"none", "fur"});
        });
        Section(j, "hat", look, [&](const Json& h, OpponentLook& l) {
            Object(h, "hat", {"style", "colour", "feather"});
            if (Has(h, "style")) l.hat = OneOf(h["style"], "hat.style", {"none", "cap", "featheredCap", "hood"});
            if (Has(h, "colour")) l.hatColour = Colour(h["colour"], "hat.colour");
            // Read whatever the style is, so a feather colour beside a plain "cap" is accepted.
            if (Has(h, "feather")) l.feather = Colour(h["feather"], "hat.feather");
        });
        Section(j, "bow", look, [&](const Json& b, OpponentLook& l) {
            Object(b, "bow", {"length", "wood", "grip"});
            if (Has(b, "length")) l.bowLength = Number(b["length"], "bow.length", 0.6, 1.8);
            if (Has(b, "wood")) l.bowWood = Colour(b["wood"], "bow.wood");
            if (Has(b, "grip")) l.bowGrip = Colour(b["grip"], "bow.grip");
        });
        Section(j, "quiver", look, [&](const Json& q, OpponentLook& l) {
            Object(q, "quiver", {"colour", "fletching"});
            if (Has(q, "colour")) l.quiver = Colour(q["colour"], "quiver.colour");
            if (Has(q, "fletching")) l.fletching = Colour(q["fletching"], "quiver.fletching");
        });
    }

private:
    // One part of the description, read into a copy: a fault in it leaves the whole part as it was.
    void Section(const Json& j, const char* key, OpponentLook& look, const std::function<void(const Json&, OpponentLook&)>& read) {
        if (!Has(j, key)) return;
        // Copied from the look as it stands now, so that replacing it below keeps the sections
        // already read.
        OpponentLook next = look;
        if (Part([&] { read(j[key], next); })) look = std::move(next);
    }
};

}  // namespace

OpponentLook ReadOpponentLook(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
    OpponentLook look;
    const Json j = FieldReader::ParseObject(text, file, errors);
    // Null means there is nothing to read, and the defaults go back untouched.
    if (j.is_null()) return look;
    // The reader isn't told the file, so its faults are collected apart and Report brings the two
    // together.
    std::vector<std::string> faults;
    LookReader(faults).Read(j, look);
    FieldReader::Report(file, faults, errors);
    return look;
}

OpponentLook LoadOpponentLook(Engine& engine, std::string_view level) {
    const std::string file = "Opponents/" + std::string(level) + "/Figure.json";
    std::vector<std::string> errors;
    // A file without text is read as an empty string and takes the same path as any other.
    OpponentLook look = ReadOpponentLook(engine.resources().TryLoadText(file).value_or(std::string()), file, errors);
    // Set after reading, because the look returned is a new one and no section fills in its name.
    look.name = std::string(level);
    for (const std::string& e : errors) Log::Error(e);
    return look;
}

}  // namespace fw::game
