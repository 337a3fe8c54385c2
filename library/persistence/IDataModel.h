#pragma once

namespace Vornkit::Assembly::Persistence {

// A model of values kept on the device between runs.
class IDataModel {
public:
    virtual ~IDataModel() = default;

    // Resets the model's values (and, as the model decides, their stored entries). The store is
    // not flushed: the reset reaches the disk at the next save point.
    virtual void Clear() = 0;
};

} // namespace Vornkit::Assembly::Persistence
