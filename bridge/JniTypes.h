#pragma once
// Stand-ins for the few JNI types our exported callbacks take. There is no JDK on the desktop:
// the "Java side" is a registry of C++ handlers, and it calls the exported functions below
// with these types. A jstring is simply the UTF-8 characters of the Java string (or null).
#include <cstdint>
#include <string>

struct JNIEnv_ {};
typedef JNIEnv_ JNIEnv;

struct _jobject {};
typedef _jobject* jobject;
typedef jobject jclass;

typedef const char* jstring;
typedef std::int32_t jint;
typedef std::int64_t jlong;
typedef std::uint8_t jboolean;
typedef float jfloat;
typedef double jdouble;

#define JNI_FALSE 0
#define JNI_TRUE 1

namespace jni {

// Copies a Java string into an owned text before the native returns; a null string gives "".
inline std::string copyString(JNIEnv* /*env*/, jstring text) { return text ? std::string(text) : std::string(); }

}  // namespace jni
