// Placeholder translation unit so the library target exists before its classes land.
namespace engine_module {}
