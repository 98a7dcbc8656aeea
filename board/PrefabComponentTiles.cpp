/*
 * Hides a tile's main view when the "EndAnimation" operation arrives by name, and answers false to
 * any other name so the caller knows it went unhandled.
 */
#include "board/PrefabComponentTiles.h"

#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/view/View.h"

void PrefabComponentTiles::EndAnimation() {
    if (mainPrefab) mainPrefab->setActive(false);
}

bool PrefabComponentTiles::invoke(std::string_view operation) {
    if (operation != "EndAnimation") return false;
    EndAnimation();
    return true;
}

void PrefabComponentTiles::references(eng::References& r) { r(mainPrefab, image, imBorder, tileText); }
