#include "screens/BoardTiles.h"

#include "board/PrefabComponentTiles.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "screens/Style.h"

namespace BoardTiles {

namespace {

// The border's width, so a highlighted border reads at a glance.
float borderWidth(float size) { return size * 0.07f; }
float cornerRadius(float size) { return size * 0.2f; }

eng::Image& addImage(eng::View& parent, const char* name, eng::Rect rect, eng::Color color,
                     float radius) {
    return parent.addChild(name, rect).add<eng::Image>(color, radius);
}

// Root, soft drop shadow and border shared by both kinds of tile.
PrefabComponentTiles& addFrame(eng::View& root, float size) {
    root.add<eng::Button>();
    root.add<eng::Animator>();
    auto& comp = root.add<PrefabComponentTiles>();
    comp.mainPrefab = &root;
    comp.animListName = {kAppear, kRetire, kShuffle};
    addImage(root, "Shade", {0, size * 0.04f, size, size}, Style::shadow, cornerRadius(size));
    comp.imBorder = &addImage(root, "imBorder", {0, 0, size, size}, TranslateVariableText::grayBorder,
                              cornerRadius(size));
    return comp;
}

}  // namespace

eng::Template letterTile(float size) {
    auto root = eng::makeTemplate("TextTile", {0, 0, size, size});
    root->drawsNearRect = true;
    root->drawsAsOneLayer = true;
    auto& comp = addFrame(*root, size);
    const float b = borderWidth(size);
    const eng::Rect face{b, b, size - 2 * b, size - 2 * b};
    comp.image = &addImage(*root, "image", face, eng::Color::white(), cornerRadius(size) - b);
    const float pad = 14;  // wide pairs such as "OW" or "ЖЩ" keep clear of the border
    auto& label = root->addChild("Text", {face.x + pad, face.y, face.w - 2 * pad, face.h})
                      .add<eng::Label>("", size * 0.44f, eng::Color::black());
    label.minFontSize = size * 0.2f;
    // White once selected, on any of the highlight colours; a space is a letter here.
    Style::onFace(label);
    label.showSpaces = true;
    comp.tileText = &label;
    return root;
}

eng::Template photoTile(float size) {
    auto root = eng::makeTemplate("ImageTile", {0, 0, size, size});
    root->drawsNearRect = true;
    root->drawsAsOneLayer = true;
    auto& comp = addFrame(*root, size);
    const float b = borderWidth(size);
    const eng::Rect face{b, b, size - 2 * b, size - 2 * b};
    addImage(*root, "Back", face, eng::Color::white(), cornerRadius(size) - b);
    auto& photo = addImage(*root, "image", face, eng::Color::white(), cornerRadius(size) - b);
    photo.preserveAspect = false;
    comp.image = &photo;
    // The tile's first label stays empty: a hint that lists a word's tiles then shows the
    // word's letters alone, not the letter count after them.
    comp.tileText = &root->addChild("Caption", {0, 0, 0, 0}).add<eng::Label>("", size * 0.2f);

    // A pill wide enough for two digits clear of its rounded ends.
    const float badgeW = size * 0.5f, badgeH = size * 0.34f, ring = 4;
    auto& inside = root->addChild("ImageInside",
                                  {size - badgeW - b * 0.4f, size - badgeH - b * 0.4f, badgeW, badgeH});
    inside.add<eng::Image>(eng::Color::white(), badgeH / 2).raycastTarget = false;
    const eng::Rect disc{ring, ring, badgeW - 2 * ring, badgeH - 2 * ring};
    inside.addChild("Disc", disc).add<eng::Image>(Style::ink, disc.h / 2).raycastTarget = false;
    auto& count = inside.addChild("countWords", {disc.x + disc.h / 2, disc.y + 6, disc.w - disc.h, disc.h - 12})
                      .add<eng::Label>("", disc.h * 0.6f, eng::Color::white());
    count.minFontSize = disc.h * 0.3f;

    // The word is found: a green disc with a tick, faded in by the retire clip.
    comp.animListName[1] = kPhotoRetire;
    auto& found = root->addChild("Found", face);
    found.clip.alpha = 0;
    found.add<eng::Image>(eng::Color{0.13f, 0.60f, 0.30f, 0.78f}, cornerRadius(size) - b).raycastTarget = false;
    const float tick = face.w * 0.1f;
    auto& shortBar = found.addChild("TickA", {face.w * 0.24f, face.h * 0.5f, face.w * 0.26f, tick});
    shortBar.clip.rotation = 45;
    shortBar.add<eng::Image>(eng::Color::white(), tick / 2).raycastTarget = false;
    auto& longBar = found.addChild("TickB", {face.w * 0.36f, face.h * 0.42f, face.w * 0.46f, tick});
    longBar.clip.rotation = -50;
    longBar.add<eng::Image>(eng::Color::white(), tick / 2).raycastTarget = false;
    return root;
}

void registerClips(eng::ClipLibrary& clips) {
    using eng::Clip;
    using eng::Ease;
    using P = Clip::Property;

    // A tap: a quick press and rebound.
    clips.add(Clip{"TextTile1", 0.22f,
                   {{"", P::Scale, {{0, 1, Ease::EaseOut}, {0.07f, 0.86f, Ease::EaseOut}, {0.15f, 1.06f}, {0.22f, 1}}}},
                   {}});
    clips.add(Clip{"ImageTile1", 0.24f,
                   {{"", P::Scale, {{0, 1, Ease::EaseOut}, {0.08f, 0.88f, Ease::EaseOut}, {0.17f, 1.05f}, {0.24f, 1}}}},
                   {}});
    // Replayed on every frame while the enlarged picture flies back, so the tile stays
    // faded until the picture lands, then fills in again.
    clips.add(Clip{"ImageTile5", 0.3f,
                   {{"", P::Alpha, {{0, 0.35f, Ease::EaseOut}, {0.3f, 1}}},
                    {"", P::Scale, {{0, 0.92f, Ease::BackOut}, {0.3f, 1}}}},
                   {}});
    clips.add(Clip{kAppear, 0.4f,
                   {{"", P::Scale, {{0, 0.3f, Ease::BackOut}, {0.4f, 1}}},
                    {"", P::Alpha, {{0, 0, Ease::EaseOut}, {0.2f, 1}}}},
                   {}});
    // A solved word's letter tile swells, then shrinks and fades as it flies into its photo
    // (the flight itself moves the clip offsets, which this clip leaves alone) and hides.
    clips.add(Clip{kRetire, 0.45f,
                   {{"", P::Scale, {{0, 1, Ease::EaseOut}, {0.08f, 1.12f, Ease::EaseIn}, {0.4f, 0.3f}}},
                    {"", P::Alpha, {{0, 1}, {0.24f, 1, Ease::EaseIn}, {0.42f, 0}}}},
                   {{0.45f, "EndAnimation"}}});
    // The photo takes the word: the tick comes up and the tile swells to catch the letters,
    // then it shrinks away as they land.
    clips.add(Clip{kPhotoRetire, 0.48f,
                   {{"Found", P::Alpha, {{0, 0, Ease::EaseOut}, {0.12f, 1}}},
                    {"", P::Scale, {{0, 1, Ease::BackOut}, {0.14f, 1.1f}, {0.34f, 1.1f, Ease::EaseIn}, {0.48f, 0.2f}}},
                    {"", P::Alpha, {{0, 1}, {0.36f, 1, Ease::EaseIn}, {0.48f, 0}}}},
                   {{0.48f, "EndAnimation"}}});
    clips.add(Clip{kShuffle, 0.36f,
                   {{"", P::Scale, {{0, 1, Ease::EaseIn}, {0.12f, 0.72f, Ease::BackOut}, {0.36f, 1}}},
                    {"", P::Rotation, {{0, 0, Ease::EaseOut}, {0.12f, -14, Ease::EaseInOut}, {0.36f, 0}}}},
                   {}});
    // The level is done: the tiles left over (the decoys) tumble away.
    clips.add(Clip{"TextTile4", 0.7f,
                   {{"", P::Scale, {{0, 1, Ease::EaseOut}, {0.15f, 1.12f, Ease::EaseIn}, {0.7f, 0.4f}}},
                    {"", P::OffsetY, {{0, 0}, {0.15f, 0, Ease::EaseIn}, {0.7f, 420}}},
                    {"", P::Rotation, {{0, 0}, {0.15f, 0, Ease::EaseIn}, {0.7f, 40}}},
                    {"", P::Alpha, {{0, 1}, {0.3f, 1, Ease::EaseIn}, {0.7f, 0}}}},
                   {{0.7f, "EndAnimation"}}});
}

}  // namespace BoardTiles
