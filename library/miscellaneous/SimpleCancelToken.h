#pragma once

namespace Vornkit::Assembly::Miscellaneous {

// A flag that long-running code may poll to learn that it should stop. Nothing reads it for you.
class SimpleCancelToken {
public:
    bool IsCancelled = false;

    void Cancel() { IsCancelled = true; }
};

} // namespace Vornkit::Assembly::Miscellaneous
