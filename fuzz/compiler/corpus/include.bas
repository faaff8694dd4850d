Include "inc.bas"
For i.Item = Each Item
  DebugLog i\name + twice(i\x)
Next
Restore items
Read a$
