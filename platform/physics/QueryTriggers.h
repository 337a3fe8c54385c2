#pragma once

namespace Platform {

// Whether a ray or overlap query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

} // namespace Platform
