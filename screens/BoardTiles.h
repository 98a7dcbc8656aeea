#pragma once
#include "engine/clip/Clip.h"
#include "engine/view/Template.h"

// The board's tile templates and their clips. A tile is a rounded square of `size` design
// units: a grey border (imBorder), a white face (image) and a bold dark label; a photo tile
// shows its photograph with a letter-count badge ("ImageInside"/"countWords").
namespace BoardTiles {

constexpr float kStandard = 160;
constexpr float kBig = 240;

// Clip names of every tile: appear, retire (ends by hiding the tile), shuffle.
constexpr const char* kAppear = "TileAppear";
constexpr const char* kRetire = "TileRetire";
constexpr const char* kShuffle = "TileShuffle";
// A photo tile's retire clip: its "Found" mark comes up, then the tile shrinks away.
constexpr const char* kPhotoRetire = "ImageTileFound";

eng::Template letterTile(float size);
eng::Template photoTile(float size);

// "TextTile1", "TextTile4", "ImageTile1", "ImageTile5" and the three above.
void registerClips(eng::ClipLibrary& clips);

}  // namespace BoardTiles
