#pragma once
// Every secondary window is created when it opens, shown modally and destroyed when it
// closes, so that each opening starts again from its layout.
#include <memory>

template <typename V, typename... Args>
int MostrarModal(Args&&... args)
{
    auto v = std::make_unique<V>(std::forward<Args>(args)...);
    v->Form_Load();
    return v->exec();
}
