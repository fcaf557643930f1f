#include "MRTAutoMutex.h"

namespace MRT {

CAutoMutex::CAutoMutex() { pthread_mutex_init(&m_mutex, nullptr); }

CAutoMutex::~CAutoMutex() { pthread_mutex_destroy(&m_mutex); }

int CAutoMutex::Lock() { return pthread_mutex_lock(&m_mutex); }

int CAutoMutex::Unlock() { return pthread_mutex_unlock(&m_mutex); }

}  // namespace MRT
