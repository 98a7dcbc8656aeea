#pragma once

namespace eng::web {

// The page's services for the game, installed once before the first screen opens (after
// the assets root is set): the save file handed out and brought in through the browser's
// downloads and file chooser (eng::FileTransfer), level pictures fetched into the virtual
// file system when a level is about to open (eng::ContentFetch), and the catalogue of those
// pictures, read from the file package, so that listing a level's pictures needs no fetch.
void installWebPageServices();

}  // namespace eng::web
