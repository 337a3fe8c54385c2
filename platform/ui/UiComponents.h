#pragma once

namespace Platform {

class ComponentRegistry;

// Registers the UI types under their class names, so that scenes and templates can carry them:
// the RectTransform transform type and the components Canvas, CanvasScaler, CanvasGroup, Image,
// Text and Button. The game calls this once at start-up; calling it again changes nothing.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace Platform
