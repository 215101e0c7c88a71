#pragma once

// What a "new" request from the welcome window asks for.
enum class NewWindow {
    empty,             // a new, untitled project
    onboardingProject, // the demo project in the Documents folder
};
