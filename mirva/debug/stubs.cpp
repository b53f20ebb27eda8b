// The debug mode is not built yet: the analysis runs without its screens.
namespace mirva {}
