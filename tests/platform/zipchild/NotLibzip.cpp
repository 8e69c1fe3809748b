// Built as libzip.so.4 without any of libzip's functions: a system whose
// library by that name is not the one the program was built for.
