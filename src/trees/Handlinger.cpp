#include "Handlinger.h"

THandlinger::THandlinger(QObject *AOwner)
    : QObject(AOwner), m_trees(m_state), m_functions(m_state, m_trees), m_info(m_state, this),
      m_copyLists(m_state, m_trees, this), m_delete(m_state, m_trees, m_copyLists), m_rename(m_state, m_trees),
      m_newFiles(m_state, m_trees)
{}

THandlinger::~THandlinger() = default;
