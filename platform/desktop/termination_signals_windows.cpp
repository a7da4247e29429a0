// Windows sends a windowed program none of the ending signals: a logout or
// a shutdown closes its window, which SDL reports as a close request.
#include "platform/desktop/termination_signals.h"

void holdTerminationSignals() {}
void catchTerminationSignals() {}
TerminationSignals::TerminationSignals(std::uint32_t) {}
TerminationSignals::~TerminationSignals() = default;
