#include "ui/WindowsPrefab.h"

void WindowsPrefab::ShowWindow(eng::View* obj, const std::string&) {
    if (obj) obj->setActive(true);
}
