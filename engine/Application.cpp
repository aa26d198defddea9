/*
 * Tracks the current application through a plain global pointer that the constructor sets and that
 * owns nothing, runs the launch hooks in order, and takes language queries from engine::device.
 */
#include "engine/Application.h"

namespace engine {
namespace {
Application* g_current = nullptr;
}

Application::Application() { g_current = this; }

Application::~Application() {
    if (g_current == this) g_current = nullptr;
}

Application* Application::getInstance() { return g_current; }

LanguageType Application::getCurrentLanguage() const { return device::getLanguageType(); }
std::string Application::getCurrentLanguageCode() const { return device::getLanguage(); }

bool Application::launch() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

}  // namespace engine
