#pragma once

namespace Platform {
class Object;
}

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Tells the authoring tools that an object was changed by code, so that they save it. The running
// game saves nothing this way (its state goes to the key-value store), so here the call changes
// nothing and never fails.
class AuthoringChanges {
public:
    static void MarkChanged(const Platform::Object& object);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
