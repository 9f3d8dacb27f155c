#include "platform/Platform.h"

#include <cstddef>
#include <type_traits>

namespace orbo {

// A platform cannot be made with a member left out or null: a member has no default and is
// made from a reference only, so such a platform does not compile.
static_assert(!std::is_default_constructible_v<NotNull<Dialogs>>);
static_assert(!std::is_constructible_v<NotNull<Dialogs>, std::nullptr_t>);
static_assert(!std::is_constructible_v<NotNull<Dialogs>, Dialogs*>);
static_assert(!std::is_default_constructible_v<Platform>);

} // namespace orbo
