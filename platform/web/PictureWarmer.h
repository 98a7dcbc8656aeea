#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng::web {

// The pictures the page is asked to fetch are those of a screen about to open (a level's
// photographs as it opens, the next level's as this one does): they are decoded ahead, in
// the frames with time to spare, so that the screen's first frame finds them decoded
// instead of decoding them all at once. Each picture once for each time it is asked for.
namespace PictureWarmer {

// Queues the pictures among `files` (full paths), at hand or on their way.
void want(const std::vector<std::string>& files);
// Decodes queued pictures that are at hand through `decode` until the page's clock
// (nowSeconds) reaches `until`; those whose fetch failed leave the queue.
void warm(const std::function<void(const std::string&)>& decode, double until);

}  // namespace PictureWarmer
}  // namespace eng::web
