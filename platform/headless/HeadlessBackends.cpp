/*
 * Counts stops without their channel and keeps plays in call order.
 */
#include "platform/headless/HeadlessBackends.h"

namespace eng {

void RecordingSoundOutput::play(int channel, const std::string& soundPath) {
    played.push_back({channel, soundPath});
}

void RecordingSoundOutput::stop(int) { ++stops; }

}  // namespace eng
