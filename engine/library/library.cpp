// The shared library is made of the subsystem archives linked whole; this
// file only gives it a translation unit of its own.
