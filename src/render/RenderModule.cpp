// Render module; see Window.hpp.
