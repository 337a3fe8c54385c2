#include "ResultPrinter.h"

#include "LevelResultRecorder.h"

namespace Tossmark::App {

void ResultPrinter::PrintNew() {
    const auto& results = results_.Results();
    for (; printed_ < results.size() && results_.IsSaved(printed_); ++printed_) {
        std::fprintf(out_, "%s\n", results[printed_].Line().c_str());
        std::fflush(out_);
    }
}

bool ResultPrinter::Done() const {
    return levels_ && static_cast<long>(printed_) >= *levels_ && !results_.AwaitingNextLevel();
}

} // namespace Tossmark::App
